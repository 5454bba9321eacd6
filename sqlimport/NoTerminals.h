#pragma once

#include "GrammarCode.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TNoTerminalNode;

// One grammar rule: its name, its right-hand side as written and compiled, and its callbacks.
class TNoTerminal {
public:
    TNoTerminal(QString name, QString source) : name_(std::move(name)), source_(std::move(source)) {}

    const QString& Name() const { return name_; }
    const QString& Source() const { return source_; }
    // The right-hand side with each rule reference replaced by "<index>".
    const QString& Code() const { return code_; }
    const ts::CodeSequence& Program() const { return program_; }
    void SetCode(QString code);

    // Called with the completed node; false rejects the match.
    std::function<bool(const TNoTerminalNode& node)> OnValidate;
    // Decides the "&" element: the node of the rule being matched and the character's position.
    std::function<bool(const TNoTerminalNode& node, int pos)> OnCharTest;

private:
    QString name_;
    QString source_;
    QString code_;
    ts::CodeSequence program_;
};

// The compiled rules in grammar line order; a rule's index is its node kind.
class TNoTerminals {
public:
    int Count() const { return int(items_.size()); }
    TNoTerminal& operator[](int index) { return items_[size_t(index)]; }
    const TNoTerminal& operator[](int index) const { return items_[size_t(index)]; }

    int Add(const QString& name, const QString& source);
    // The index of the first rule of that name, ignoring case; -1 when absent.
    int IndexOf(QStringView name) const;
    // Replaces the rules by those of the grammar lines and compiles them.
    void Load(const QStringList& lines);

private:
    QString CompileSource(const QString& source) const;

    std::vector<TNoTerminal> items_;
};
