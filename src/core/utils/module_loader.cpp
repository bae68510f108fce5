/*
 * Turns a module's bare name into an absolute file in one folder, loads that file and hands back
 * the address of one symbol. The folder is a process-wide string guarded by a mutex; while it is
 * empty, the application's directory stands in for it. Each lookup reads the folder afresh, so a
 * change affects later lookups and leaves libraries already loaded as they are.
 */
#include "core/utils/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

namespace tamvi {
namespace {

QMutex& folderLock() {
  static QMutex lock;
  return lock;
}

QString& setFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString moduleFolder() {
  {
    QMutexLocker locker(&folderLock());
    if (!setFolder().isEmpty()) return setFolder();
  }
  // Before an application object exists there is no directory to report; the empty result passes
  // through moduleFile() and makes moduleEntry() fail.
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void setModuleFolder(const QString& absoluteFolder) {
  if (!QDir::isAbsolutePath(absoluteFolder)) return;
  QMutexLocker locker(&folderLock());
  setFolder() = QDir::cleanPath(absoluteFolder);
}

QString moduleFile(const QString& name) {
  const QString folder = moduleFolder();
  if (folder.isEmpty()) return {};
#if defined(Q_OS_WIN)
  return folder + QLatin1Char('/') + name + QStringLiteral(".dll");
#else
  return folder + QStringLiteral("/lib") + name + QStringLiteral(".so");
#endif
}

QFunctionPointer moduleEntry(const QString& name, const char* symbol, QString* error) {
  const QString file = moduleFile(name);
  // A name without a folder would go through the loader's search path: only an existing file
  // named by its absolute path is loaded.
  if (file.isEmpty() || !QFileInfo(file).isAbsolute() || !QFileInfo(file).isFile()) {
    if (error) *error = QStringLiteral("no module %1 in %2").arg(name, moduleFolder());
    return nullptr;
  }
  QLibrary module(file);
  // The hint has to be set before load(): the address returned below outlives this local QLibrary
  // and needs its code to stay mapped.
  module.setLoadHints(QLibrary::PreventUnloadHint);
  if (!module.load()) {
    if (error) *error = module.errorString();
    return nullptr;
  }
  QFunctionPointer entry = module.resolve(symbol);
  if (!entry && error) *error = module.errorString();
  return entry;
}

}  // namespace tamvi
