#include "app/app_main.h"

#include <QApplication>

namespace tamvi {

int runApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  return 0;
}

}  // namespace tamvi
