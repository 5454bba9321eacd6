#include "JoinForest.h"

#include "MetaSQLException.h"
#include "StatementLists.h"
#include "atMetaSQL.h"

namespace {

bool SameTableText(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool Has(const TatJoinInfo& n, const QString& text) {
    return SameTableText(n.leftText, text) || SameTableText(n.rightText, text) ||
           (n.left && Has(*n.left, text)) || (n.right && Has(*n.right, text));
}

bool LeftContains(const TatJoinInfo& n, const QString& text) {
    return SameTableText(n.leftText, text) || (n.left && Has(*n.left, text));
}

bool RightContains(const TatJoinInfo& n, const QString& text) {
    return SameTableText(n.rightText, text) || (n.right && Has(*n.right, text));
}

TatJoinInfo* Root(TatJoinInfo* n) {
    while (n->parent)
        n = n->parent;
    return n;
}

// Depth first: the node, then its left and right subtrees.
TatJoinInfo* FirstNode(TatJoinInfo& n, const std::function<bool(const TatJoinInfo&)>& match) {
    if (match(n))
        return &n;
    if (n.left) {
        if (TatJoinInfo* found = FirstNode(*n.left, match))
            return found;
    }
    return n.right ? FirstNode(*n.right, match) : nullptr;
}

void EnsureTrailingComma(QStringList& from) {
    if (!from.isEmpty() && !from.last().endsWith(u','))
        from.last() += u',';
}

class ForestBuilder {
public:
    ForestBuilder(TatMetaSQL& query, StatementLists& lists)
        : query_(query), s_(query.SyntaxConf()), lists_(lists) {}

    void Run() {
        const bool joinMode = query_.SQLTables().Count() >= 2 && query_.TableJoins().Count() >= 1 &&
                              s_.JoinSyntax() == alsFrom;
        if (s_.SortInnerJoins())
            SortInnerJoins();
        for (const TatSQLJoin& j : query_.TableJoins())
            AddJoin(j);
        if (joinMode && query_.SQLTables().Count() >= 2 && roots_.size() >= 2)
            throw EMetaSQLException(QStringLiteral("One or more tables not linked"));
        for (const auto& root : roots_) {
            if (joinMode)
                WriteJoinMode(*root, QString());
            else
                WriteWhereMode(*root);
            EnsureTrailingComma(lists_.from);
        }
        for (const TatSqlTable& t : query_.SQLTables()) {
            const QString text = TableText(t);
            const bool inTree = std::any_of(roots_.begin(), roots_.end(),
                                            [&](const auto& r) { return Has(*r, text); });
            if (t.Active() && !inTree)
                lists_.from << text + u',';
        }
        if (!lists_.from.isEmpty() && lists_.from.last().endsWith(u','))
            lists_.from.last().chop(1);
    }

private:
    QString TableText(const TatSqlTable& t) const {
        return query_.QuoteFieldName(t.TableName()) + u' ' + s_.AsTableOperator() + u' ' +
               query_.QuoteAlias(t.TableAlias());
    }

    // Outer joins move behind the inner ones, each kind keeping its order.
    void SortInnerJoins() {
        TatSQLJoins& joins = query_.TableJoins();
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 0; i + 1 < joins.Count(); ++i) {
                if (joins[i].LinkType() != altInnerJoin && joins[i + 1].LinkType() == altInnerJoin) {
                    joins.Move(i + 1, i);
                    swapped = true;
                }
            }
        }
    }

    TatJoinInfo* Find(const QString& text) {
        for (const auto& root : roots_) {
            if (TatJoinInfo* n = FirstNode(*root, [&](const TatJoinInfo& x) {
                    return SameTableText(x.leftText, text) || SameTableText(x.rightText, text);
                }))
                return n;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<TatJoinInfo>>::iterator RootSlot(TatJoinInfo* root) {
        return std::find_if(roots_.begin(), roots_.end(),
                            [root](const auto& r) { return r.get() == root; });
    }

    static QString FirstConditionText(const TatSQLJoin& j) {
        return j.JoinConditions().ConditionsText(false, 0);
    }

    // A new node holding the join's texts; the subtree arguments are roots taken off the list.
    static std::unique_ptr<TatJoinInfo> NewNode(const TatSQLJoin& j) {
        auto node = std::make_unique<TatJoinInfo>();
        node->linkType = static_cast<int>(j.LinkType());
        node->conditions << FirstConditionText(j);
        return node;
    }

    static void Adopt(TatJoinInfo& parent, std::unique_ptr<TatJoinInfo>& slot,
                      std::unique_ptr<TatJoinInfo> child) {
        child->parent = &parent;
        slot = std::move(child);
    }

    void AddJoin(const TatSQLJoin& j) {
        const TatSqlTable* t1 = query_.SQLTables().FindByAlias(j.PrimaryTableAlias());
        const TatSqlTable* t2 = query_.SQLTables().FindByAlias(j.ForeignTableAlias());
        if (!t1 || !t2 || !t1->Active() || !t2->Active())
            return;
        const QString s1 = TableText(*t1);
        const QString s2 = TableText(*t2);
        // A table joined to itself, or to a table written alike, cannot be told apart on the
        // two sides of one node.
        if (SameTableText(s1, s2))
            return;
        TatJoinInfo* n1 = Find(s1);
        TatJoinInfo* n2 = Find(s2);
        if (n1 && n2 && Root(n1) == Root(n2)) {
            MergeIntoTree(*Root(n1), j, s1, s2);
            return;
        }
        auto node = NewNode(j);
        if (n1 && n2) {
            const auto slot2 = RootSlot(Root(n2));
            Adopt(*node, node->right, std::move(*slot2));
            roots_.erase(slot2);
        }
        if (n1) {
            const auto slot1 = RootSlot(Root(n1));
            Adopt(*node, node->left, std::move(*slot1));
            if (!n2)
                node->rightText = s2;
            *slot1 = std::move(node);
        } else if (n2) {
            const auto slot2 = RootSlot(Root(n2));
            node->leftText = s1;
            Adopt(*node, node->right, std::move(*slot2));
            *slot2 = std::move(node);
        } else {
            node->leftText = s1;
            node->rightText = s2;
            roots_.push_back(std::move(node));
        }
    }

    void MergeIntoTree(TatJoinInfo& root, const TatSQLJoin& j, const QString& s1,
                       const QString& s2) {
        TatJoinInfo* link = FirstNode(root, [&](const TatJoinInfo& x) {
            return (LeftContains(x, s1) && RightContains(x, s2)) ||
                   (LeftContains(x, s2) && RightContains(x, s1));
        });
        const TatSQLConditions& conditions = j.JoinConditions();
        if (link->conditions.isEmpty())
            link->conditions << FirstConditionText(j);
        else
            link->conditions << QStringLiteral(" AND ") +
                                    conditions.ConditionsText(!conditions.SameOperOrSingle(lgAnd), 0);
        const int k = static_cast<int>(j.LinkType());
        const bool consistent =
            LeftContains(*link, s1)
                ? link->linkType == k
                : (link->linkType == altInnerJoin && k == altInnerJoin) ||
                      (link->linkType == altLeftJoin && k == altRightJoin) ||
                      (link->linkType == altRightJoin && k == altLeftJoin);
        if (!consistent)
            throw EMetaSQLException(QStringLiteral("AmbiguosError"));
    }

    QString JoinWord(int linkType) const {
        switch (linkType) {
        case altLeftJoin:
            return s_.LeftJoinStr();
        case altRightJoin:
            return s_.RightJoinStr();
        default:
            return s_.InnerJoinStr();
        }
    }

    void WriteJoinMode(const TatJoinInfo& x, const QString& prefix) {
        const bool parens = s_.ParentesisInJoins();
        const QString open = parens ? QStringLiteral("(") : QString();
        const QString close = parens ? QStringLiteral(")") : QString();
        const QString word = JoinWord(x.linkType);
        QString line;
        if (x.left) {
            WriteJoinMode(*x.left, prefix + open);
            line = word;
        } else {
            line = open + prefix + x.leftText + u' ' + word;
        }
        if (x.right) {
            lists_.from << line;
            WriteJoinMode(*x.right, QString());
        } else {
            lists_.from << line + u' ' + x.rightText;
        }
        QStringList texts = x.conditions;
        if (!texts.isEmpty()) {
            texts.first() = QStringLiteral("ON ") + open + texts.first();
            texts.last() += close + close;
        }
        lists_.from << texts;
    }

    void WriteWhereMode(const TatJoinInfo& x) {
        if (x.left)
            WriteWhereMode(*x.left);
        else
            lists_.from << x.leftText + u',';
        if (x.right)
            WriteWhereMode(*x.right);
        else
            lists_.from << x.rightText + u',';
        QStringList texts = x.conditions;
        if (!texts.isEmpty() && !lists_.where.isEmpty())
            texts.first() = QStringLiteral(" AND ") + texts.first();
        lists_.where << texts;
    }

    TatMetaSQL& query_;
    const TSQLSyntaxConf& s_;
    StatementLists& lists_;
    std::vector<std::unique_ptr<TatJoinInfo>> roots_;
};

} // namespace

void BuildFromList(TatMetaSQL& query, StatementLists& lists) { ForestBuilder(query, lists).Run(); }
