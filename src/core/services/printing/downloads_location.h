#pragma once

#include <QString>

namespace tamvi {

// Where the platform keeps the user's downloads; empty when it reports none.
class DownloadsLocation {
 public:
  virtual ~DownloadsLocation() = default;
  virtual QString platformDownloads() const = 0;
};

class StandardDownloadsLocation final : public DownloadsLocation {
 public:
  QString platformDownloads() const override;
};

}  // namespace tamvi
