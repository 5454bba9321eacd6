#include "access/SavedQueryDecoder.h"

#include "SqlQuoting.h"

#include <QMap>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace ts {
namespace {

// The parts of a definition, by attribute.
enum Attribute {
    kStart = 0, kType = 1, kParameter = 2, kFlags = 3, kRemoteDatabase = 4, kInput = 5, kColumn = 6,
    kJoin = 7, kWhere = 8, kGroupBy = 9, kHaving = 10, kOrderBy = 11, kEnd = 255
};

// Flags of the flags row.
constexpr qint64 kAllColumns = 0x01, kDistinct = 0x02, kDistinctRow = 0x08, kTop = 0x10, kPercent = 0x20;
// A union's flags row: UNION without ALL.
constexpr qint64 kUnionDistinct = 0x02;
// Column rows of a crosstab.
constexpr qint64 kCrosstabValue = 0, kCrosstabPivot = 1, kCrosstabRowHeading = 2;
// Join rows.
constexpr qint64 kInnerJoin = 1, kLeftJoin = 2, kRightJoin = 3;
// The kind as the catalog flags tell it, where the definition has no row for it.
constexpr qint64 kCatalogKindMask = 0xf0;
// Group rows of a crosstab: the pivot's.
constexpr qint64 kCrosstabPivotGroup = 1;

struct Undecodable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const QString& why) {
    throw Undecodable(why.toStdString());
}

// Names in `quotes` as Access brackets them; strings and bracketed names as they are.
QString Bracketed(const QString& expression) {
    if (!expression.contains(u'`'))
        return expression;
    QString text;
    QChar open; // the quote of the string or name being read
    for (const QChar c : expression) {
        if (open.isNull()) {
            if (c == u'`') {
                open = c;
                text += u'[';
                continue;
            }
            if (c == u'\'' || c == u'"' || c == u'[')
                open = c == u'[' ? QChar(u']') : c;
        } else if (c == open) {
            open = QChar();
            if (c == u'`') {
                text += u']';
                continue;
            }
        }
        text += c;
    }
    return text;
}

// A big-endian counter.
quint64 Place(const QByteArray& order) {
    quint64 value = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(order.size(), 8); ++i)
        value = value << 8 | static_cast<unsigned char>(order[i]);
    return value;
}

SavedQueryKind KindOfCatalogFlags(qint64 flags) {
    switch (flags & kCatalogKindMask) {
    case 0x00: return SavedQueryKind::Select;
    case 0x10: return SavedQueryKind::Crosstab;
    case 0x20: return SavedQueryKind::Delete;
    case 0x30: return SavedQueryKind::Update;
    case 0x40: return SavedQueryKind::Append;
    case 0x50: return SavedQueryKind::MakeTable;
    case 0x60: return SavedQueryKind::DataDefinition;
    case 0x70: return SavedQueryKind::PassThrough;
    case 0x80: return SavedQueryKind::Union;
    default: Fail(QStringLiteral("it is of an unknown kind (catalog flags %1)").arg(flags));
    }
}

SavedQueryKind KindOf(qint64 flag) {
    switch (flag) {
    case 1: return SavedQueryKind::Select;
    case 2: return SavedQueryKind::MakeTable;
    case 3: return SavedQueryKind::Append;
    case 4: return SavedQueryKind::Update;
    case 5: return SavedQueryKind::Delete;
    case 6: return SavedQueryKind::Crosstab;
    case 7: return SavedQueryKind::DataDefinition;
    case 8: return SavedQueryKind::PassThrough;
    case 9: return SavedQueryKind::Union;
    default: Fail(QStringLiteral("it is of an unknown kind (%1)").arg(flag));
    }
}

// A parameter's name as stored ("[Beginning Date]", "[Forms]![Dialog]![From]", "OrderID") as
// the path of its parts, brackets left out: "Beginning Date", "Forms!Dialog!From".
QString ParameterName(const QString& stored) {
    QStringList parts;
    QString part;
    bool bracketed = false;
    for (const QChar c : stored) {
        if (c == u'[' && !bracketed)
            bracketed = true;
        else if (c == u']' && bracketed)
            bracketed = false;
        else if (c == u'!' && !bracketed) {
            parts << part;
            part.clear();
        } else
            part += c;
    }
    return (parts << part).join(u'!');
}

QString ParameterType(qint64 code) {
    static const std::map<qint64, const char*> types{
        {0, "Value"},    {1, "Bit"},      {2, "Byte"},       {3, "Short"},    {4, "Long"},       {5, "Currency"},
        {6, "IEEESingle"}, {7, "IEEEDouble"}, {8, "DateTime"}, {9, "Binary"},   {10, "Text"},
        {11, "LongBinary"}, {12, "LongText"}, {15, "Guid"},     {16, "BigBinary"}, {20, "Decimal"}};
    const auto type = types.find(code);
    if (type == types.end())
        Fail(QStringLiteral("parameter of an unknown type (%1)").arg(code));
    return QString::fromLatin1(type->second);
}

class Decoder {
public:
    Decoder(const QString& name, qint64 catalogFlags, QList<SavedQueryRow> rows)
        : name_(name), catalogFlags_(catalogFlags) {
        std::stable_sort(rows.begin(), rows.end(), [](const SavedQueryRow& a, const SavedQueryRow& b) {
            return a.attribute != b.attribute ? a.attribute < b.attribute : Place(a.order) < Place(b.order);
        });
        for (SavedQueryRow& row : rows) {
            if (row.attribute < kStart || (row.attribute > kOrderBy && row.attribute != kEnd))
                Fail(QStringLiteral("a part of an unknown kind (attribute %1)").arg(row.attribute));
            row.expression = Bracketed(row.expression);
            rows_[row.attribute].append(row);
        }
    }

    SavedQuery Decode() {
        SavedQuery query;
        query.name = name_;
        if (rows_.isEmpty())
            Fail(QStringLiteral("its definition is missing"));
        // Files of later versions, and plain select queries, may leave the kind to the catalog.
        const SavedQueryRow type = rows_.value(kType).isEmpty() ? SavedQueryRow{} : rows_.value(kType).first();
        query.kind = rows_.value(kType).isEmpty() ? KindOfCatalogFlags(catalogFlags_) : KindOf(type.flag);
        for (const SavedQueryRow& row : Rows(kParameter)) {
            if (row.name1.isEmpty())
                Fail(QStringLiteral("a parameter without a name"));
            query.parameters.append({ParameterName(row.name1), ParameterType(row.flag)});
        }
        query.body = Body(query, type);
        QStringList declared;
        for (const SavedQueryParameter& p : query.parameters)
            declared << ParameterReference(p.name) + u' ' + p.type;
        query.sql = (declared.isEmpty() ? QString() : QStringLiteral("PARAMETERS %1;\n").arg(declared.join(u", "))) +
                    query.body;
        return query;
    }

private:
    QList<SavedQueryRow> Rows(int attribute) const { return rows_.value(attribute); }

    qint64 Flags() const { return Rows(kFlags).isEmpty() ? 0 : Rows(kFlags).first().flag; }

    QString Body(SavedQuery& query, const SavedQueryRow& type) const {
        switch (query.kind) {
        case SavedQueryKind::Select:
            return Select(SelectList(), {}) + Tail();
        case SavedQueryKind::MakeTable:
            return Select(SelectList(), QStringLiteral(" INTO ") + Target(type)) + Tail();
        case SavedQueryKind::Append: {
            QStringList targets, values;
            for (const SavedQueryRow& row : Rows(kColumn)) {
                values << row.expression;
                if (!row.name1.isEmpty())
                    targets << QuoteAccessName(row.name1);
            }
            const QString into = targets.size() == values.size() && !targets.isEmpty()
                                     ? QStringLiteral(" (%1)").arg(targets.join(u", ")) : QString();
            return QStringLiteral("INSERT INTO ") + Target(type) + into + u'\n' + Select(values.join(u", "), {}) + Tail();
        }
        case SavedQueryKind::Update: {
            QStringList assignments;
            for (const SavedQueryRow& row : Rows(kColumn))
                assignments << (row.name1.isEmpty() ? QString() : Name(row.name1)) + QStringLiteral(" = ") + row.expression;
            if (assignments.isEmpty())
                Fail(QStringLiteral("an update without columns"));
            return QStringLiteral("UPDATE ") + From() + QStringLiteral("\nSET ") + assignments.join(u", ") +
                   Clause(kWhere, QStringLiteral("WHERE"));
        }
        case SavedQueryKind::Delete:
            return QStringLiteral("DELETE ") + Columns(Rows(kColumn)) + QStringLiteral("\nFROM ") + From() +
                   Clause(kWhere, QStringLiteral("WHERE"));
        case SavedQueryKind::DataDefinition:
        case SavedQueryKind::PassThrough:
            if (type.expression.isEmpty())
                Fail(QStringLiteral("its SQL text is missing"));
            return type.expression;
        case SavedQueryKind::Union:
            return Union();
        case SavedQueryKind::Crosstab:
            return Crosstab(query.crosstab);
        }
        return {};
    }

    // A target table of SELECT INTO and INSERT INTO, with the database it lies in.
    QString Target(const SavedQueryRow& type) const {
        if (type.name1.isEmpty())
            Fail(QStringLiteral("it does not name the table it writes"));
        const QList<SavedQueryRow> remote = Rows(kRemoteDatabase);
        return QuoteAccessName(type.name1) +
               (remote.isEmpty() || remote.first().name1.isEmpty()
                    ? QString() : QStringLiteral(" IN ") + QuoteTextLiteral(remote.first().name1));
    }

    // A column name written plainly where it may be qualified ("Orders.Freight").
    static QString Name(const QString& name) {
        return name.contains(u'[') || name.contains(u'.') ? name : QuoteAccessName(name);
    }

    // The output columns, after every column of the inputs when the flags ask for them.
    QString SelectList() const {
        const QString columns = Columns(Rows(kColumn));
        if (!(Flags() & kAllColumns))
            return columns;
        return columns.isEmpty() ? QStringLiteral("*") : QStringLiteral("*, ") + columns;
    }

    static QString Columns(const QList<SavedQueryRow>& rows) {
        QStringList columns;
        for (const SavedQueryRow& row : rows) {
            if (row.expression.isEmpty())
                Fail(QStringLiteral("an output column without an expression"));
            columns << (row.name1.isEmpty() ? row.expression : row.expression + QStringLiteral(" AS ") + QuoteAccessName(row.name1));
        }
        return columns.join(u", ");
    }

    QString Select(const QString& columns, const QString& into) const {
        const qint64 flags = Flags();
        QString select = QStringLiteral("SELECT ");
        if (flags & kDistinct)
            select += QStringLiteral("DISTINCT ");
        else if (flags & kDistinctRow)
            select += QStringLiteral("DISTINCTROW ");
        if (flags & kTop) {
            const QString n = Rows(kFlags).first().name1;
            bool number = false;
            n.toLongLong(&number);
            if (!number)
                Fail(QStringLiteral("TOP without a number"));
            select += QStringLiteral("TOP ") + n + (flags & kPercent ? QStringLiteral(" PERCENT ") : QStringLiteral(" "));
        }
        if (columns.isEmpty())
            Fail(QStringLiteral("a SELECT without columns"));
        return select + columns + into + QStringLiteral("\nFROM ") + From();
    }

    // The rows of an attribute joined under a keyword; a crosstab's pivot is not one of its groups.
    QString Clause(int attribute, const QString& keyword, bool crosstab = false) const {
        QStringList parts;
        for (const SavedQueryRow& row : Rows(attribute))
            if (!(crosstab && attribute == kGroupBy && row.flag == kCrosstabPivotGroup))
                parts << row.expression;
        if (parts.isEmpty())
            return {};
        return u'\n' + keyword + u' ' + parts.join(attribute == kWhere || attribute == kHaving ? QStringLiteral(" AND ") : QStringLiteral(", "));
    }

    QString OrderBy() const {
        QStringList keys;
        for (const SavedQueryRow& row : Rows(kOrderBy))
            keys << row.expression + (row.name1.compare(u"D", Qt::CaseInsensitive) == 0 ? QStringLiteral(" DESC") : QString());
        return keys.isEmpty() ? QString() : QStringLiteral("\nORDER BY ") + keys.join(u", ");
    }

    // WHERE, GROUP BY, HAVING and ORDER BY.
    QString Tail() const {
        return Clause(kWhere, QStringLiteral("WHERE")) + Clause(kGroupBy, QStringLiteral("GROUP BY")) +
               Clause(kHaving, QStringLiteral("HAVING")) + OrderBy();
    }

    // The inputs with their joins, nested as they were joined.
    QString From() const {
        struct Part {
            QStringList names; // the tables and aliases in it
            QString text;
            bool join = false;
            QString Operand() const { return join ? u'(' + text + u')' : text; }
        };
        QList<Part> parts;
        for (const SavedQueryRow& row : Rows(kInput)) {
            if (row.name1.isEmpty() && !row.expression.isEmpty() && !row.name2.isEmpty()) { // a subquery
                parts.append({{row.name2}, u'(' + row.expression.trimmed() + QStringLiteral(") AS ") + QuoteAccessName(row.name2)});
                continue;
            }
            if (row.name1.isEmpty())
                Fail(QStringLiteral("an input without a name"));
            const QString alias = row.name2.isEmpty() ? row.name1 : row.name2;
            parts.append({{alias}, QuoteAccessName(row.name1) + (row.name2.isEmpty() ? QString() : QStringLiteral(" AS ") + QuoteAccessName(row.name2))});
        }
        if (parts.isEmpty())
            Fail(QStringLiteral("it reads no tables"));
        auto partOf = [&](const QString& name) {
            for (qsizetype i = 0; i < parts.size(); ++i)
                for (const QString& n : parts[i].names)
                    if (n.compare(name, Qt::CaseInsensitive) == 0)
                        return i;
            Fail(QStringLiteral("a join names %1, which it does not read").arg(name));
        };
        for (const SavedQueryRow& row : Rows(kJoin)) {
            const char* kind = row.flag == kInnerJoin ? " INNER JOIN "
                             : row.flag == kLeftJoin  ? " LEFT JOIN "
                             : row.flag == kRightJoin ? " RIGHT JOIN " : nullptr;
            if (!kind)
                Fail(QStringLiteral("a join of an unknown kind (%1)").arg(row.flag));
            if (row.expression.isEmpty())
                Fail(QStringLiteral("a join without a condition"));
            const qsizetype left = partOf(row.name1), right = partOf(row.name2);
            if (left == right) { // a further condition between tables joined already
                parts[left].text += QStringLiteral(" AND ") + row.expression;
                continue;
            }
            Part joined{parts[left].names + parts[right].names,
                        parts[left].Operand() + QLatin1String(kind) + parts[right].Operand() + QStringLiteral(" ON ") + row.expression,
                        true};
            parts[std::min(left, right)] = joined;
            parts.removeAt(std::max(left, right));
        }
        QStringList texts;
        for (const Part& part : parts)
            texts << part.text;
        return texts.join(u", ");
    }

    QString Union() const {
        const QList<SavedQueryRow> members = Rows(kInput);
        if (members.size() == 1 && !members.first().expression.isEmpty())
            return members.first().expression + OrderBy(); // the whole statement as text
        if (members.size() < 2)
            Fail(QStringLiteral("a union of fewer than two statements"));
        QStringList texts;
        for (const SavedQueryRow& member : members) {
            if (member.expression.isEmpty())
                Fail(QStringLiteral("a union member without SQL"));
            texts << member.expression.trimmed();
        }
        const QString word = Flags() & kUnionDistinct ? QStringLiteral("\nUNION ") : QStringLiteral("\nUNION ALL ");
        return texts.join(word) + OrderBy();
    }

    QString Crosstab(SavedQuery::Crosstab& parts) const {
        QStringList rowHeadings;
        QString value, valueAlias;
        for (const SavedQueryRow& row : Rows(kColumn)) {
            if (row.flag == kCrosstabValue) {
                value = row.expression;
                valueAlias = row.name1;
            } else if (row.flag == kCrosstabPivot) {
                parts.columns = row.expression;
            } else if (row.flag == kCrosstabRowHeading) {
                rowHeadings << (row.name1.isEmpty() ? row.expression : row.expression + QStringLiteral(" AS ") + QuoteAccessName(row.name1));
            } else {
                Fail(QStringLiteral("a crosstab column of an unknown role (%1)").arg(row.flag));
            }
        }
        if (value.isEmpty() || parts.columns.isEmpty() || rowHeadings.isEmpty())
            Fail(QStringLiteral("a crosstab without value, column or row headings"));
        parts.value = value;
        // A fixed list of columns follows the pivot expression: "<expression> In (<values>)".
        const qsizetype in = parts.columns.lastIndexOf(QStringLiteral(" In ("), -1, Qt::CaseInsensitive);
        QString pivot = parts.columns;
        if (in > 0 && parts.columns.endsWith(u')')) {
            pivot = parts.columns.left(in);
            for (const QString& item : SplitList(parts.columns.mid(in + 5, parts.columns.size() - in - 6)))
                parts.fixedColumns << item;
            parts.columns = pivot;
        }
        parts.rowHeadings = rowHeadings.join(u", ");
        parts.from = QStringLiteral("FROM ") + From() + Clause(kWhere, QStringLiteral("WHERE"));
        parts.tail = Clause(kGroupBy, QStringLiteral("GROUP BY"), true) + Clause(kHaving, QStringLiteral("HAVING")) + OrderBy();
        return QStringLiteral("TRANSFORM ") + value + (valueAlias.isEmpty() ? QString() : QStringLiteral(" AS ") + QuoteAccessName(valueAlias)) +
               QStringLiteral("\nSELECT ") + parts.rowHeadings + u'\n' + parts.from + parts.tail +
               QStringLiteral("\nPIVOT ") + pivot +
               (parts.fixedColumns.isEmpty() ? QString() : QStringLiteral(" In (") + parts.fixedColumns.join(u',') + u')');
    }

    // The items of a comma-separated list, commas inside quotes left alone.
    static QStringList SplitList(const QString& list) {
        QStringList items;
        QString item;
        QChar open;
        for (const QChar c : list) {
            if (open.isNull() && c == u',') {
                items << item.trimmed();
                item.clear();
                continue;
            }
            if (open.isNull() && (c == u'"' || c == u'\''))
                open = c;
            else if (c == open)
                open = QChar();
            item += c;
        }
        items << item.trimmed();
        return items;
    }

    QString name_;
    qint64 catalogFlags_;
    QMap<int, QList<SavedQueryRow>> rows_;
};

} // namespace

SavedQuery DecodeSavedQuery(const QString& name, qint64 catalogFlags, QList<SavedQueryRow> rows) {
    SavedQuery query;
    try {
        query = Decoder(name, catalogFlags, std::move(rows)).Decode();
    } catch (const Undecodable& e) {
        query = SavedQuery{};
        query.name = name;
        query.error = QStringLiteral("The saved query '%1' could not be read: %2.").arg(name, QString::fromStdString(e.what()));
    }
    query.hidden = name.startsWith(u'~');
    return query;
}

} // namespace ts
