#pragma once

#include <QObject>

class QMenuBar;
class QSettings;
class TatVisualQuery;

// "Queries": the builder's definitions from and to a query file. Opening a file over queries
// changed since they were last opened or saved asks first.
class QueriesMenu : public QObject {
    Q_OBJECT
public:
    QueriesMenu(TatVisualQuery& builder, QMenuBar* menuBar, QObject* parent);

    // The folder the file dialogs start in.
    void SaveState(QSettings& settings) const;
    void RestoreState(QSettings& settings);

    // Asks whether to save the queries changed since they were last opened or saved; false when
    // the user cancels the question or the save.
    bool OfferToSave();
    // The builder with one empty query, as at the start.
    void StartAfresh();

private:
    void OpenQueries();
    // False when the user cancels.
    bool SaveQueriesAs();
    bool Changed() const;
    // The builder's definitions as last opened or saved: what "changed" compares with.
    void RememberSaved();

    TatVisualQuery& builder_;
    QString fileName_;
    QString saved_;
};
