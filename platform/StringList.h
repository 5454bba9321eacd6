#pragma once

#include <QList>
#include <QString>

namespace ts {

// A list of strings with a number in each entry's object slot: the exchange form of table,
// field and value lists. Updates can be bracketed; the bracket nests.
class TStrings {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    const QString& Strings(int index) const { return entries_.at(index).text; }
    qint64 Objects(int index) const { return entries_.at(index).object; }
    QStringList Texts() const;

    int Add(const QString& text, qint64 object = 0); // the new entry's index
    void Clear() { entries_.clear(); }

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

private:
    struct Entry {
        QString text;
        qint64 object = 0;
    };
    QList<Entry> entries_;
    int updateCount_ = 0;
};

// Holds a list's update bracket open for a scope, so that it closes also on failure.
class UpdateBracket {
public:
    explicit UpdateBracket(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~UpdateBracket() { list_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TStrings& list_;
};

} // namespace ts
