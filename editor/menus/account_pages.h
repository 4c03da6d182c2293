// The account pages of the main menu: log in or register (phase 5), create
// account (6), validate the e-mail (7), its password step (8), resend the
// validation e-mail (9) and log in (10); the forgotten-password chains and
// the sign-up submission.
#pragma once

namespace morvick {

class objMainMenu;

void menuHandleLoginOrRegister(objMainMenu& menu);
void menuHandleCreateAccount(objMainMenu& menu);
void menuHandleValidateEmail(objMainMenu& menu);
void menuHandleValidateEmailEnterPassword(objMainMenu& menu);
void menuHandleResendValidationEmail(objMainMenu& menu);
void menuHandleLogin(objMainMenu& menu);

// Checks the create-account form and, when it passes, signs up; a successful
// answer saves the profile and goes on to the e-mail validation.
void submitAccount(objMainMenu& menu);

// Gives up a pending e-mail validation: the next start is a first start.
void cancelEmailValidation(objMainMenu& menu);

// The forgotten-password chains: the log-in page's asks for the user name,
// the enter-password message's uses the profile's.
void forgotPasswordFromLogin();
void forgotPasswordFromEnterPassword();

// Once per frame: the forgotten-password wait note has no button, so when no
// request is left to answer it, an OK message takes its place.
void releaseStrandedWaitNote();

}  // namespace morvick
