#pragma once

#include <QString>

namespace ts {

// Base of objects that can copy their state from another object of a compatible class.
class TPersistent {
public:
    virtual ~TPersistent() = default;

    // The class name as the object model names it ("TatSqlTable").
    virtual QString ClassName() const = 0;

    // Copies the source's state. The default refuses every source.
    virtual void Assign(const TPersistent& source);

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;

    // The source as a T, or the assignment error when it is not one.
    template <class T>
    const T& AssignSource(const TPersistent& source) const {
        const auto* typed = dynamic_cast<const T*>(&source);
        if (!typed)
            RefuseAssign(source);
        return *typed;
    }

    // Throws the assignment error ("Cannot assign a TX to a TY") for a refused source.
    [[noreturn]] void RefuseAssign(const TPersistent& source) const;
};

} // namespace ts
