#pragma once
// The server password in the desktop's keyring (libsecret), never in a file
// of ours. Without a session bus (a console, the tests) there is no keyring
// and nothing waits for one: libpq then reads ~/.pgpass.
#include <optional>
#include <string>

#include "ArchiveSettings.h"

namespace report {

bool KeyringAvailable();
std::optional<std::string> KeyringPassword(const ArchiveServer& server);
// False when there is no keyring or it refused.
bool StoreKeyringPassword(const ArchiveServer& server, const std::string& password);

}  // namespace report
