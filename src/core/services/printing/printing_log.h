#pragma once

#include <QLoggingCategory>

namespace tamvi {

// The printing lines of the debug log, and the few lines meant for the developer (saved paths).
Q_DECLARE_LOGGING_CATEGORY(lcPrinting)
Q_DECLARE_LOGGING_CATEGORY(lcPrintingDeveloper)

}  // namespace tamvi
