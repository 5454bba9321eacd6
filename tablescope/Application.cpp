#include "Application.h"

#include "Exception.h"
#include "Interaction.h"

TablescopeApplication::TablescopeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TablescopeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void TablescopeApplication::ShowException(std::exception_ptr error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const ts::Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    ts::DefaultInteraction().ShowError(message);
}
