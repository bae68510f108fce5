#pragma once

#include <QString>

#include <optional>

namespace tamvi {

struct PrintingState {
  bool isDownloading = false;           // a ticket or report job is running
  std::optional<QString> errorMessage;  // the last printing failure

  // An absent `isDownloading` keeps the old value; `errorMessage` is never carried over.
  PrintingState copyWith(std::optional<bool> isDownloading = std::nullopt,
                         std::optional<QString> errorMessage = std::nullopt) const {
    PrintingState next;
    next.isDownloading = isDownloading.value_or(this->isDownloading);
    next.errorMessage = std::move(errorMessage);
    return next;
  }

  bool operator==(const PrintingState&) const = default;
};

}  // namespace tamvi
