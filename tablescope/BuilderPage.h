#pragma once

#include "core/SavedQuery.h"
#include "servers/ServerAddress.h"

#include <QObject>
#include <functional>
#include <optional>

class SqlMemo;
class TatADODatabase;
class TatMetaSQL;
class TatMetaSqlDef;
class TatVisualQuery;

namespace ts {
class Connection;
class Query;
} // namespace ts

// The parts of the "Query Builder" page: the builder over the connection's schema, applying into
// the working query, and beside it the SQL of each apply, whose "Edit as SQL" hands it on.
class BuilderPage : public QObject {
    Q_OBJECT
public:
    BuilderPage(ts::Connection& connection, ts::Query& target, QObject* parent);

    TatADODatabase* Database() const { return atdtbs1_; }
    TatMetaSQL* MetaSql() const { return atmtsql1_; }
    // The builder and the SQL memo have no parent until the window puts them on its page.
    TatVisualQuery* Builder() const { return atvslqry1_; }
    SqlMemo* AppliedSql() const { return mmo2_; }

    // The builder writes the dialect of the open database: Access SQL for files, the server's own
    // with names as the server spells them.
    void SetSyntax(std::optional<ts::ServerKind> server);
    // A new definition of the builder made from `query`'s text, titled with its name (numbered
    // when the title is taken). A text the builder cannot read throws and leaves nothing behind.
    TatMetaSqlDef& AddDefinition(const ts::SavedQuery& query);

    // "Edit as SQL" with the memo's text.
    std::function<void(const QString&)> onEditAsSql;

private:
    TatADODatabase* atdtbs1_;
    TatMetaSQL* atmtsql1_;
    TatVisualQuery* atvslqry1_ = nullptr;
    SqlMemo* mmo2_ = nullptr;
};
