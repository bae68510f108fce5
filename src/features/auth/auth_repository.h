/*
 * Sends the login, logout and password requests by posting the caller's body, unchanged, to a
 * fixed path under one base address. Callers work with the abstract type, and the provider at the
 * end supplies the implementation that uses the REST client.
 */
#pragma once

#include "core/network/rest_repository.h"
#include "core/utils/json_body.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <memory>

namespace tamvi {

// The account's POST requests; each hands back the REST client's result as it comes.
class AuthRepository {
 public:
  using Done = BaseApiServices::Done;
  // Lets an implementation be destroyed through a pointer to this type.
  virtual ~AuthRepository() = default;
  virtual void loginApi(const JsonBody& body, QObject* context, Done done) = 0;
  virtual void logoutApi(const JsonBody& body, QObject* context, Done done) = 0;
  virtual void changePasswordApi(const JsonBody& body, QObject* context, Done done) = 0;
};

class AuthRepositoryImpl final : public AuthRepository {
 public:
  AuthRepositoryImpl(BaseApiServices& api, QString apiBase)
      : api_(api), apiBase_(std::move(apiBase)) {}

  void loginApi(const JsonBody& body, QObject* context, Done done) override {
    api_.getPostApiResponse(apiBase_ + "/api/login", body, context, std::move(done));
  }
  void logoutApi(const JsonBody& body, QObject* context, Done done) override {
    api_.getPostApiResponse(apiBase_ + "/api/logout", body, context, std::move(done));
  }
  void changePasswordApi(const JsonBody& body, QObject* context, Done done) override {
    api_.getPostApiResponse(apiBase_ + "/api/change-password", body, context, std::move(done));
  }

 private:
  // Held by reference, so the client must outlive this object.
  BaseApiServices& api_;
  // The paths begin with a slash, so the base is given without one at its end: "base" makes
  // "base/api/login".
  QString apiBase_;
};

inline const Provider<AuthRepository> authRepositoryProvider{"authRepository",
                                                             restRepository<AuthRepositoryImpl>};

}  // namespace tamvi
