/*
 * Defines the two log categories under the names that Qt filter rules match.
 */
#include "core/services/printing/printing_log.h"

namespace tamvi {

Q_LOGGING_CATEGORY(lcPrinting, "tamvi.printing")
Q_LOGGING_CATEGORY(lcPrintingDeveloper, "tamvi.printing.developer")

}  // namespace tamvi
