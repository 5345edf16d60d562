#pragma once
// The title of the console's main window, as an X server shows it (_NET_WM_NAME, UTF-8).
#include <QByteArray>

namespace testsupport {

inline const QByteArray MainTitle = "Программа управления табло";

} // namespace testsupport
