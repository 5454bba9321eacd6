#pragma once

#include <QApplication>
#include <exception>

// The application object: an exception that leaves an event handler is shown in the standard
// error box (through the interaction interface) and the program goes on.
class TablescopeApplication : public QApplication {
    Q_OBJECT
public:
    TablescopeApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of the exception being handled.
    static void ShowException(std::exception_ptr error);
};

// Wraps a handler so that an exception leaving it goes to the application's error box: Qt's
// own frames must not be unwound by an exception.
template <typename Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (...) {
            TablescopeApplication::ShowException(std::current_exception());
        }
    };
}
