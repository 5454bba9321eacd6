#include "Exception.h"
#include "ResourceTree.h"

#include <QScopeGuard>

#include <cmath>
#include <limits>

namespace ts {
namespace {

constexpr qsizetype kStringPieceLength = 64;
// Objects and collections nest no deeper than this; deeper text is refused, not recursed into.
constexpr int kMaxNesting = 256;

QString Indent(int level) { return QString(level * 2, u' '); }

// 'text' pieces with #code for characters outside printable ASCII.
QString QuotedPiece(QStringView s) {
    QString out;
    bool open = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 32 || u > 126) {
            if (open)
                out += u'\'';
            open = false;
            out += u'#' + QString::number(u);
            continue;
        }
        if (!open)
            out += u'\'';
        open = true;
        out += c;
        if (c == u'\'')
            out += c;
    }
    if (open)
        out += u'\'';
    return out.isEmpty() ? QStringLiteral("''") : out;
}

QString FloatText(double d) {
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    QString s;
    for (int precision = 1; precision <= 17; ++precision) {
        s = QString::number(d, 'g', precision);
        if (s.toDouble() == d)
            break;
    }
    // Keep a float recognisable as one when read back.
    if (!s.contains(u'.') && !s.contains(u'e'))
        s += QStringLiteral(".0");
    return s;
}

class Writer {
public:
    QString Run(const ResourceObject& root) {
        WriteObject(root, 0);
        return out_;
    }

private:
    void Line(int level, const QString& text) { out_ += Indent(level) + text + u'\n'; }

    void WriteObject(const ResourceObject& o, int level) {
        Line(level, QStringLiteral("object %1: %2").arg(o.name, o.className));
        for (const auto& p : o.properties)
            WriteProperty(p, level + 1);
        for (const auto& child : o.children)
            WriteObject(child, level + 1);
        Line(level, QStringLiteral("end"));
    }

    void WriteProperty(const ResourceProperty& p, int level) {
        const QString head = p.name + QStringLiteral(" =");
        const ResourceValue& v = p.value;
        switch (v.kind) {
        case ResourceValue::Kind::String:
            WriteString(head, v.text, level);
            return;
        case ResourceValue::Kind::Collection:
            WriteCollection(head, v.items, level);
            return;
        case ResourceValue::Kind::Integer:
            Line(level, head + u' ' + QString::number(v.integer));
            return;
        case ResourceValue::Kind::Float:
            Line(level, head + u' ' + FloatText(v.number));
            return;
        case ResourceValue::Kind::Boolean:
            Line(level, head + (v.boolean ? QStringLiteral(" True") : QStringLiteral(" False")));
            return;
        case ResourceValue::Kind::Identifier:
            Line(level, head + u' ' + v.text);
            return;
        case ResourceValue::Kind::Set:
            Line(level, head + QStringLiteral(" [") + v.names.join(QStringLiteral(", ")) + u']');
            return;
        case ResourceValue::Kind::Null:
            Line(level, head + QStringLiteral(" Null"));
            return;
        }
    }

    void WriteString(const QString& head, const QString& s, int level) {
        if (s.size() <= kStringPieceLength) {
            Line(level, head + u' ' + QuotedPiece(s));
            return;
        }
        Line(level, head);
        for (qsizetype at = 0; at < s.size(); at += kStringPieceLength) {
            const bool last = at + kStringPieceLength >= s.size();
            Line(level + 1, QuotedPiece(QStringView(s).mid(at, kStringPieceLength)) +
                                (last ? QString() : QStringLiteral(" +")));
        }
    }

    void WriteCollection(const QString& head, const std::vector<ResourceItem>& items, int level) {
        if (items.empty()) {
            Line(level, head + QStringLiteral(" <>"));
            return;
        }
        Line(level, head + QStringLiteral(" <"));
        for (size_t i = 0; i < items.size(); ++i) {
            Line(level + 1, QStringLiteral("item"));
            for (const auto& p : items[i].properties)
                WriteProperty(p, level + 2);
            Line(level + 1, i + 1 == items.size() ? QStringLiteral("end>") : QStringLiteral("end"));
        }
    }

    QString out_;
};

struct Token {
    enum class Kind { Name, Number, String, Symbol, End };
    Kind kind = Kind::End;
    QString text; // Name, Number, String (decoded), Symbol
    int line = 0;
};

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : s_(text) {}

    Token Next() {
        SkipBlanks();
        Token t;
        t.line = line_;
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        if (c == u'\'' || c == u'#') {
            t.kind = Token::Kind::String;
            t.text = StringPieces();
        } else if (c.isLetter() || c == u'_') {
            t.kind = Token::Kind::Name;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_' || s_[i_] == u'.'))
                t.text += s_[i_++];
        } else if (c.isDigit() || c == u'-') {
            t.kind = Token::Kind::Number;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'.' || s_[i_] == u'-' ||
                                      s_[i_] == u'+'))
                t.text += s_[i_++];
        } else {
            t.kind = Token::Kind::Symbol;
            t.text = c;
            ++i_;
        }
        return t;
    }

private:
    [[noreturn]] void Fail(const QString& what) const {
        throw Exception(QStringLiteral("Line %1: %2").arg(line_).arg(what),
                        QStringLiteral("EReadError"));
    }

    void SkipBlanks() {
        while (i_ < s_.size() && s_[i_].isSpace()) {
            if (s_[i_] == u'\n')
                ++line_;
            ++i_;
        }
    }

    // Adjacent 'quoted' and #code pieces, and further lines joined with " +".
    QString StringPieces() {
        QString out;
        for (;;) {
            if (i_ < s_.size() && s_[i_] == u'\'') {
                ++i_;
                for (;;) {
                    if (i_ >= s_.size() || s_[i_] == u'\n')
                        Fail(QStringLiteral("unterminated string"));
                    if (s_[i_] == u'\'') {
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
                            out += u'\'';
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    out += s_[i_++];
                }
            } else if (i_ < s_.size() && s_[i_] == u'#') {
                ++i_;
                QString digits;
                while (i_ < s_.size() && s_[i_].isDigit())
                    digits += s_[i_++];
                bool ok = false;
                const uint code = digits.toUInt(&ok);
                if (!ok || code > 0xFFFF)
                    Fail(QStringLiteral("expected a character code after #"));
                out += QChar(char16_t(code));
            } else {
                const qsizetype save = i_;
                const int saveLine = line_;
                SkipBlanks();
                if (i_ < s_.size() && s_[i_] == u'+') {
                    ++i_;
                    SkipBlanks();
                    if (i_ < s_.size() && (s_[i_] == u'\'' || s_[i_] == u'#'))
                        continue;
                    Fail(QStringLiteral("expected a string after +"));
                }
                i_ = save;
                line_ = saveLine;
                return out;
            }
        }
    }

    const QString& s_;
    qsizetype i_ = 0;
    int line_ = 1;
};

class Parser {
public:
    explicit Parser(const QString& text) : tokens_(text) { Advance(); }

    ResourceObject Run() {
        ResourceObject root = Object();
        if (cur_.kind != Token::Kind::End)
            Fail(QStringLiteral("end of text"));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& expected) const {
        const QString found = cur_.kind == Token::Kind::End ? QStringLiteral("end of text")
                                                            : QStringLiteral("'%1'").arg(cur_.text);
        throw Exception(
            QStringLiteral("Line %1: expected %2 but found %3").arg(cur_.line).arg(expected, found),
            QStringLiteral("EReadError"));
    }

    void Advance() { cur_ = tokens_.Next(); }
    // One level deeper until the returned guard ends.
    [[nodiscard]] auto Nest() {
        if (++depth_ > kMaxNesting)
            throw Exception(QStringLiteral("Line %1: objects and collections nested deeper than %2 levels")
                                .arg(cur_.line)
                                .arg(kMaxNesting),
                            QStringLiteral("EReadError"));
        return qScopeGuard([this] { --depth_; });
    }
    bool IsName(const char* word) const {
        return cur_.kind == Token::Kind::Name && cur_.text == QLatin1String(word);
    }
    bool IsSymbol(char16_t c) const {
        return cur_.kind == Token::Kind::Symbol && cur_.text == QChar(c);
    }
    void ExpectSymbol(char16_t c) {
        if (!IsSymbol(c))
            Fail(QStringLiteral("'%1'").arg(QChar(c)));
        Advance();
    }
    QString ExpectName(const QString& what) {
        if (cur_.kind != Token::Kind::Name)
            Fail(what);
        QString name = cur_.text;
        Advance();
        return name;
    }

    ResourceObject Object() {
        const auto level = Nest();
        ResourceObject o;
        o.line = cur_.line;
        if (!IsName("object"))
            Fail(QStringLiteral("'object'"));
        Advance();
        o.name = ExpectName(QStringLiteral("an object name"));
        ExpectSymbol(u':');
        o.className = ExpectName(QStringLiteral("a class name"));
        while (!IsName("end") && !IsName("object"))
            o.properties.push_back(Property());
        while (IsName("object"))
            o.children.push_back(Object());
        if (!IsName("end"))
            Fail(QStringLiteral("'end'"));
        Advance();
        return o;
    }

    ResourceProperty Property() {
        ResourceProperty p;
        p.line = cur_.line;
        p.name = ExpectName(QStringLiteral("a property name, 'object' or 'end'"));
        ExpectSymbol(u'=');
        p.value = Value();
        return p;
    }

    ResourceValue Value() {
        switch (cur_.kind) {
        case Token::Kind::String: {
            auto v = ResourceValue::String(cur_.text);
            Advance();
            return v;
        }
        case Token::Kind::Number:
            return Number();
        case Token::Kind::Name:
            return Word();
        case Token::Kind::Symbol:
            if (IsSymbol(u'['))
                return SetValue();
            if (IsSymbol(u'<'))
                return CollectionValue();
            break;
        case Token::Kind::End:
            break;
        }
        Fail(QStringLiteral("a value"));
    }

    ResourceValue Number() {
        const QString text = cur_.text;
        bool ok = false;
        if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E')) {
            const qint64 i = text.toLongLong(&ok);
            if (ok) {
                Advance();
                return ResourceValue::Integer(i);
            }
        }
        const double d = text.toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("a number"));
        Advance();
        return ResourceValue::Float(d);
    }

    ResourceValue Word() {
        const QString word = cur_.text;
        Advance();
        if (word == QLatin1String("nan"))
            return ResourceValue::Float(std::numeric_limits<double>::quiet_NaN());
        if (word == QLatin1String("inf"))
            return ResourceValue::Float(std::numeric_limits<double>::infinity());
        if (word == QLatin1String("True") || word == QLatin1String("False"))
            return ResourceValue::Boolean(word == QLatin1String("True"));
        if (word == QLatin1String("Null"))
            return ResourceValue::Null();
        return ResourceValue::Identifier(word);
    }

    ResourceValue SetValue() {
        Advance();
        QStringList names;
        while (!IsSymbol(u']')) {
            if (!names.isEmpty())
                ExpectSymbol(u',');
            names << ExpectName(QStringLiteral("a set member or ']'"));
        }
        Advance();
        return ResourceValue::Set(names);
    }

    ResourceValue CollectionValue() {
        const auto level = Nest();
        Advance();
        std::vector<ResourceItem> items;
        while (!IsSymbol(u'>')) {
            if (!IsName("item"))
                Fail(QStringLiteral("'item' or '>'"));
            Advance();
            ResourceItem item;
            while (!IsName("end"))
                item.properties.push_back(Property());
            Advance();
            items.push_back(std::move(item));
        }
        Advance();
        return ResourceValue::Collection(std::move(items));
    }

    Tokenizer tokens_;
    Token cur_;
    int depth_ = 0;
};

} // namespace

QString WriteResourceText(const ResourceObject& root) { return Writer().Run(root); }

ResourceObject ParseResourceText(const QString& text) { return Parser(text).Run(); }

} // namespace ts
