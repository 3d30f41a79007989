/*
 * Reads and saves the archive server's password through libsecret's blocking calls. Both
 * operations give up at once without a session bus, then address the entry by the same schema and
 * the same host, port, database and user. A password is therefore found again only while all four
 * stay as they were; the TLS settings play no part.
 */
#include "ArchiveKeyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace report {
namespace {

// Static, so the pointer outlives the call. The null-named entry ends the attribute list; names
// and types must agree with the pairs passed to lookup and store.
const SecretSchema* PasswordSchema() {
    static const SecretSchema schema = {"ru.orvena7.ArchivePassword",
                                        SECRET_SCHEMA_NONE,
                                        {{"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
                                         {"database", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

}  // namespace

bool KeyringAvailable() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus != nullptr && *bus != '\0';
}

std::optional<std::string> KeyringPassword(const ArchiveServer& server) {
    if (!KeyringAvailable()) return std::nullopt;
    GError* error = nullptr;
    gchar* password = secret_password_lookup_sync(
        PasswordSchema(), nullptr, &error, "host", server.host.c_str(), "port", server.port,
        "database", server.database.c_str(), "user", server.user.c_str(), nullptr);
    if (error) g_error_free(error);
    // A failed lookup and a missing entry both end as nothing.
    if (!password) return std::nullopt;
    std::string found(password);
    secret_password_free(password);
    return found;
}

bool StoreKeyringPassword(const ArchiveServer& server, const std::string& password) {
    if (!KeyringAvailable()) return false;
    GError* error = nullptr;
    const std::string label =
        "Orvena-7: архив занятий " + ServerName(server) + " (" + server.user + ")";
    // The label is for people to read; the attributes identify the entry, so storing again for the
    // same server replaces its password.
    const gboolean stored = secret_password_store_sync(
        PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
        &error, "host", server.host.c_str(), "port", server.port, "database",
        server.database.c_str(), "user", server.user.c_str(), nullptr);
    if (error) g_error_free(error);
    return stored != FALSE;
}

}  // namespace report
