#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace ts {

// A rule's code turned into a tree of elements once, so matching does not rescan bracket pairs.
// A malformed part becomes a Malformed element: the fault is raised only if matching reaches it.
enum class ElementKind {
    LiteralChar,   // the character, ignoring ASCII case
    Whitespace,    // blank: a possibly empty run of codes 0..32
    Digit,         // #
    Letter,        // @
    WordEnd,       // ~
    QuotedString,  // $
    AnyChar,       // %
    CharSet,       // & followed by a digit
    CharTest,      // & alone: the rule's OnCharTest
    LiteralString, // "..."
    RuleRef,       // <index>
    Optional,      // [ ]
    Repetition,    // ( )
    Choice,        // { | }
    Malformed,
};

struct CodeElement;

struct CodeSequence {
    std::vector<CodeElement> elements;
    int endPos = 1; // 1-based code position after the last element
};

struct CodeElement {
    ElementKind kind = ElementKind::LiteralChar;
    int codePos = 0;          // 1-based position of the element in the rule's code
    QChar ch = {};            // LiteralChar
    int number = 0;           // CharSet: set index; RuleRef: rule index
    QString message;          // Malformed: the error text, %1 standing for the rule name
    std::vector<CodeSequence> parts; // content of Optional, Repetition, LiteralString; alternatives
};

CodeSequence CompileCode(QStringView code);

// The position of the bracket closing the one at `open`, counting brackets of the same kind and
// ignoring text in double quotes; -1 when it is not closed before `end`.
qsizetype FindClosingBracket(QStringView code, qsizetype open, qsizetype end);

} // namespace ts
