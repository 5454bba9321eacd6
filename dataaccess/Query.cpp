#include "Query.h"

#include "Connection.h"
#include "Exception.h"
#include "TextCompare.h"

namespace ts {

Query::Query(QObject* parent) : QObject(parent) {}

Query::~Query() = default;

void Query::SetConnection(Connection* connection) {
    if (connection == connection_)
        return;
    Close();
    if (connection_)
        disconnect(connection_, nullptr, this, nullptr);
    connection_ = connection;
    if (connection_)
        connect(connection_, &Connection::Disconnected, this, &Query::Close);
}

void Query::SetSQL(const QString& value) {
    if (value == sql_)
        return;
    Close();
    sql_ = value;
}

void Query::SetActive(bool value) {
    if (value)
        Open();
    else
        Close();
}

std::unique_ptr<RowCursor> Query::PrepareCursor() {
    if (!connection_)
        throw EDatabaseError(QStringLiteral("%1: Missing Connection or ConnectionString").arg(objectName()));
    return connection_->Prepare(sql_);
}

void Query::Open() {
    if (Active())
        return;
    std::unique_ptr<RowCursor> cursor = PrepareCursor();
    if (!cursor->ReturnsRows()) {
        cursor->Execute();
        throw EDatabaseError(
            QStringLiteral("%1: CommandText does not return a result set").arg(objectName()));
    }
    Q_EMIT AboutToChange();
    cursor_ = std::move(cursor);
    for (const FieldDef& def : cursor_->Fields()) {
        const int index = static_cast<int>(fields_.size());
        fields_.push_back(std::make_unique<Field>(def.Name, def.DataType, index, [this](int i) {
            Q_EMIT DisplayLabelChanged(i);
        }));
    }
    Q_EMIT Changed();
}

void Query::Close() {
    if (!Active())
        return;
    Q_EMIT AboutToChange();
    cursor_.reset();
    fields_.clear();
    rows_.clear();
    Q_EMIT Changed();
}

int Query::ExecSQL() {
    Close();
    return PrepareCursor()->Execute();
}

Field* Query::FindField(const QString& name) {
    for (const auto& field : fields_)
        if (SameText(field->FieldName(), name))
            return field.get();
    return nullptr;
}

Field& Query::FieldByName(const QString& name) {
    if (Field* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

bool Query::CanFetchMore() const {
    return cursor_ && !cursor_->AtEnd();
}

int Query::FetchMore(int count) {
    if (!CanFetchMore())
        return 0;
    const int first = RowCount();
    // Rows read before a failing one are kept and announced; the failure ends the result.
    const auto announce = [&] {
        const int added = RowCount() - first;
        if (added > 0)
            Q_EMIT RowsFetched(first, first + added - 1);
        return added;
    };
    try {
        cursor_->Fetch(count, rows_);
    } catch (...) {
        announce();
        throw;
    }
    return announce();
}

void Query::FetchAll() {
    while (FetchMore(4096) > 0) {
    }
}

void Query::DisableControls() {
    ++disableCount_;
}

void Query::EnableControls() {
    if (disableCount_ > 0 && --disableCount_ == 0)
        Q_EMIT ControlsEnabled();
}

} // namespace ts
