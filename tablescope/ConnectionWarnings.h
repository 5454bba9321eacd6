#pragma once

#include <QObject>
#include <QScopeGuard>
#include <QStringList>

class QLabel;
class QStatusBar;

namespace ts {
class Connection;
} // namespace ts

// The status bar's line of what the connection reported (rows a damaged file lost, ...): the
// last warning, all of them in its tooltip. The bar stays hidden while there is none.
class ConnectionWarnings : public QObject {
    Q_OBJECT
public:
    ConnectionWarnings(const ts::Connection& connection, QStatusBar* bar, QObject* parent);

    // Shows what the connection reported since the last call.
    void ShowNew();
    // Shows what the connection reported when the scope ends, also when it ends by an exception.
    auto ShowNewOnExit() {
        return qScopeGuard([this] { ShowNew(); });
    }
    void Clear();

private:
    const ts::Connection& connection_;
    QStatusBar* bar_;
    QLabel* lblWarnings_;
    QStringList shown_;
};
