#pragma once

#include <QObject>
#include <functional>

// A plain notification: only the sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;
