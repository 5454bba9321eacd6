#pragma once

#include "core/SavedQuery.h"

#include <QList>
#include <QObject>
#include <functional>

class QListWidget;
class QWidget;

// The open database's saved queries under "Saved Queries:": hidden ones left out, those that
// cannot be read greyed with the reason in their tooltip. The context menu (and a double click for
// "Show SQL") hands the query picked on.
class SavedQueriesPanel : public QObject {
    Q_OBJECT
public:
    explicit SavedQueriesPanel(QObject* parent);

    // The heading and the list; no parent until the window places it.
    QWidget* Section() const { return section_; }
    QListWidget* List() const { return lstQueries_; }

    // Lists `queries`, the database's all, hidden ones too.
    void Fill(const QList<ts::SavedQuery>& queries);
    void Clear();
    // The database's saved queries, hidden ones too: those a statement may name.
    const QList<ts::SavedQuery>& All() const { return fileQueries_; }
    // The query picked in the list; throws when there is none.
    const ts::SavedQuery& Current() const;

    std::function<void(const QString& sql)> onShowSql;
    std::function<void(const QString& sql)> onRun;
    std::function<void(const ts::SavedQuery& query)> onOpenInBuilder;

private:
    void CreateMenu();
    // The query picked, when it could be read; throws its error when not.
    const ts::SavedQuery& Readable() const;

    QListWidget* lstQueries_;
    QWidget* section_;
    QList<ts::SavedQuery> fileQueries_;   // all of the file's, hidden ones too
    QList<ts::SavedQuery> listedQueries_; // those of lstQueries, in its order
};
