// The account and profile requests of the online service. Each returns at
// once; its callback (undefined for none) hears of a successful answer.
#pragma once
#include "platform/gamemaker/value.h"

namespace morvick {

void apiUserSignup(const gm::Value& username, const gm::Value& password, const gm::Value& email,
                   const gm::Value& icon, const gm::Value& callback = gm::Value());
void apiUserLogin(const gm::Value& username, const gm::Value& password,
                  const gm::Value& callback = gm::Value());
void apiUserLoginRefresh(const gm::Value& username, const gm::Value& password,
                         const gm::Value& callback = gm::Value());
void apiMyProfile(const gm::Value& callback = gm::Value());
// A contacts map belongs to the request from the call on.
void apiUpdateMyProfile(const gm::Value& username, const gm::Value& password, const gm::Value& email,
                        const gm::Value& icon, const gm::Value& contacts,
                        const gm::Value& callback = gm::Value());
void apiUserGet(const gm::Value& username, const gm::Value& callback = gm::Value());
void apiUserChunkStats(const gm::Value& username, const gm::Value& callback = gm::Value());
void apiResendValidationEmail(const gm::Value& username, const gm::Value& callback = gm::Value());
void apiResetPassword(const gm::Value& username, const gm::Value& callback = gm::Value());

}  // namespace morvick
