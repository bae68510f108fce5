#pragma once

#include <QPixmap>

#include <map>
#include <utility>

namespace tamvi {

// What a pixmap's pixels take, in bytes.
inline qint64 pixmapBytes(const QPixmap& pixmap) {
  return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

// Pictures drawn once and copied on later paints, under a budget of bytes: past it, the least
// recently used go first (the one just added always stays). `Extra` is what an entry keeps
// besides its picture. GUI thread only.
template <typename Key, typename Extra = bool>
class PixmapBudgetCache final {
 public:
  struct Entry {
    QPixmap pixmap;
    Extra extra{};
    quint64 used = 0;
  };

  explicit PixmapBudgetCache(qint64 budgetBytes) : budget_(budgetBytes) {}

  // The entry of `key`, marked as just used; null when there is none.
  const Entry* find(const Key& key) {
    const auto hit = entries_.find(key);
    if (hit == entries_.end()) return nullptr;
    hit->second.used = ++clock_;
    return &hit->second;
  }

  const Entry& add(Key key, QPixmap pixmap, Extra extra = {}) {
    const auto old = entries_.find(key);
    if (old != entries_.end()) drop(old);
    bytes_ += pixmapBytes(pixmap);
    const auto at =
        entries_.emplace(std::move(key), Entry{std::move(pixmap), std::move(extra), ++clock_})
            .first;
    while (bytes_ > budget_ && entries_.size() > 1) {
      auto oldest = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it != at && (oldest == entries_.end() || it->second.used < oldest->second.used)) {
          oldest = it;
        }
      }
      drop(oldest);
    }
    return at->second;
  }

  // Drops every entry whose key `match` accepts.
  template <typename Match>
  void dropIf(Match match) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      const auto next = std::next(it);
      if (match(it->first)) drop(it);
      it = next;
    }
  }

  // The bytes of the entries whose key `match` accepts.
  template <typename Match>
  qint64 bytesIf(Match match) const {
    qint64 bytes = 0;
    for (const auto& [key, entry] : entries_) {
      if (match(key)) bytes += pixmapBytes(entry.pixmap);
    }
    return bytes;
  }

 private:
  void drop(typename std::map<Key, Entry>::iterator it) {
    bytes_ -= pixmapBytes(it->second.pixmap);
    entries_.erase(it);
  }

  std::map<Key, Entry> entries_;
  qint64 budget_;
  qint64 bytes_ = 0;
  quint64 clock_ = 0;
};

}  // namespace tamvi
