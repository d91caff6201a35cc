// libssh is opened on the first call into it instead of with the program.
// Only the file-server browser speaks SSH, yet loading libssh at start-up
// brings its crypto library along, and relocating the two adds several
// milliseconds to every start before main() runs. The functions below carry
// libssh's own names and signatures (its headers check them), so the worker
// calls them as it would call libssh; each calls libssh's definition, which
// was looked up when libssh was opened.
#include "lazylibssh.h"

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <QtGlobal>

#include <dlfcn.h>

#include "libsshfunctions.h"

namespace {

// libssh's ABI name since 0.5: the library the headers describe.
const char *const kLibrary = "libssh.so.4";

// libssh's definition of each function the worker calls.
struct Functions {
#define LIBSSH_POINTER(name) decltype(&::name) name = nullptr;
    LIBSSH_FUNCTIONS(LIBSSH_POINTER)
#undef LIBSSH_POINTER
};

struct Library {
    void *handle = nullptr;
    QString error;
    Functions functions;
};

// Looked up in libssh's own scope: a program that links libssh as well
// exports the stand-ins below, and a global lookup would find them again.
template <class Function>
bool lookUp(Library &lib, Function &slot, const char *name)
{
    slot = reinterpret_cast<Function>(dlsym(lib.handle, name));
    if (slot)
        return true;
    // dlerror() names the library and the missing function.
    const char *why = dlerror();
    lib.error = why ? QString::fromLocal8Bit(why) : QStringLiteral("%1: no %2").arg(QLatin1String(kLibrary),
                                                                                     QLatin1String(name));
    return false;
}

Library openLibrary()
{
    Library lib;
    lib.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib.handle) {
        lib.error = QString::fromLocal8Bit(dlerror());
        return lib;
    }
    // An older or partial libssh lacks some of them: the file server then
    // fails its login as without libssh, rather than ending the program at
    // the first call that is missing.
#define LIBSSH_LOOK_UP(name) lookUp(lib, lib.functions.name, #name) &&
    const bool complete = LIBSSH_FUNCTIONS(LIBSSH_LOOK_UP) true;
#undef LIBSSH_LOOK_UP
    if (!complete) {
        dlclose(lib.handle);
        lib.handle = nullptr;
        lib.functions = Functions();
    }
    return lib;
}

const Library &library()
{
    static const Library opened = openLibrary();
    return opened;
}

} // namespace

bool sshLibraryLoaded(QString *why)
{
    if (!library().handle && why)
        *why = library().error;
    return library().handle != nullptr;
}

// Reached only once sshLibraryLoaded() said yes, so every pointer is set.
#define LIBSSH(name) (library().functions.name)

ssh_session ssh_new(void) { return LIBSSH(ssh_new)(); }
void ssh_free(ssh_session session) { LIBSSH(ssh_free)(session); }
int ssh_options_set(ssh_session session, enum ssh_options_e type, const void *value)
{
    return LIBSSH(ssh_options_set)(session, type, value);
}
int ssh_set_log_callback(ssh_logging_callback cb) { return LIBSSH(ssh_set_log_callback)(cb); }
int ssh_connect(ssh_session session) { return LIBSSH(ssh_connect)(session); }
void ssh_disconnect(ssh_session session) { LIBSSH(ssh_disconnect)(session); }
int ssh_is_connected(ssh_session session) { return LIBSSH(ssh_is_connected)(session); }
socket_t ssh_get_fd(ssh_session session) { return LIBSSH(ssh_get_fd)(session); }
const char *ssh_get_error(void *error) { return LIBSSH(ssh_get_error)(error); }
char *ssh_get_issue_banner(ssh_session session) { return LIBSSH(ssh_get_issue_banner)(session); }
const char *ssh_get_kex_algo(ssh_session session) { return LIBSSH(ssh_get_kex_algo)(session); }
const char *ssh_get_cipher_in(ssh_session session) { return LIBSSH(ssh_get_cipher_in)(session); }
const char *ssh_get_cipher_out(ssh_session session) { return LIBSSH(ssh_get_cipher_out)(session); }
const char *ssh_get_hmac_in(ssh_session session) { return LIBSSH(ssh_get_hmac_in)(session); }
const char *ssh_get_hmac_out(ssh_session session) { return LIBSSH(ssh_get_hmac_out)(session); }
void ssh_string_free_char(char *s) { LIBSSH(ssh_string_free_char)(s); }

int ssh_get_server_publickey(ssh_session session, ssh_key *key)
{
    return LIBSSH(ssh_get_server_publickey)(session, key);
}
int ssh_get_publickey_hash(const ssh_key key, enum ssh_publickey_hash_type type, unsigned char **hash,
                           size_t *hlen)
{
    return LIBSSH(ssh_get_publickey_hash)(key, type, hash, hlen);
}
char *ssh_get_fingerprint_hash(enum ssh_publickey_hash_type type, unsigned char *hash, size_t len)
{
    return LIBSSH(ssh_get_fingerprint_hash)(type, hash, len);
}
void ssh_clean_pubkey_hash(unsigned char **hash) { LIBSSH(ssh_clean_pubkey_hash)(hash); }
void ssh_key_free(ssh_key key) { LIBSSH(ssh_key_free)(key); }
enum ssh_known_hosts_e ssh_session_is_known_server(ssh_session session)
{
    return LIBSSH(ssh_session_is_known_server)(session);
}
int ssh_session_update_known_hosts(ssh_session session) { return LIBSSH(ssh_session_update_known_hosts)(session); }

int ssh_userauth_none(ssh_session session, const char *username) { return LIBSSH(ssh_userauth_none)(session, username); }
int ssh_userauth_list(ssh_session session, const char *username) { return LIBSSH(ssh_userauth_list)(session, username); }
int ssh_userauth_password(ssh_session session, const char *username, const char *password)
{
    return LIBSSH(ssh_userauth_password)(session, username, password);
}

sftp_session sftp_new(ssh_session session) { return LIBSSH(sftp_new)(session); }
int sftp_init(sftp_session sftp) { return LIBSSH(sftp_init)(sftp); }
void sftp_free(sftp_session sftp) { LIBSSH(sftp_free)(sftp); }
unsigned int sftp_extensions_get_count(sftp_session sftp) { return LIBSSH(sftp_extensions_get_count)(sftp); }
const char *sftp_extensions_get_name(sftp_session sftp, unsigned int indexn)
{
    return LIBSSH(sftp_extensions_get_name)(sftp, indexn);
}
const char *sftp_extensions_get_data(sftp_session sftp, unsigned int indexn)
{
    return LIBSSH(sftp_extensions_get_data)(sftp, indexn);
}
sftp_dir sftp_opendir(sftp_session session, const char *path) { return LIBSSH(sftp_opendir)(session, path); }
sftp_attributes sftp_readdir(sftp_session session, sftp_dir dir) { return LIBSSH(sftp_readdir)(session, dir); }
int sftp_dir_eof(sftp_dir dir) { return LIBSSH(sftp_dir_eof)(dir); }
int sftp_closedir(sftp_dir dir) { return LIBSSH(sftp_closedir)(dir); }
void sftp_attributes_free(sftp_attributes file) { LIBSSH(sftp_attributes_free)(file); }
sftp_file sftp_open(sftp_session session, const char *file, int accesstype, mode_t mode)
{
    return LIBSSH(sftp_open)(session, file, accesstype, mode);
}
sftp_attributes sftp_fstat(sftp_file file) { return LIBSSH(sftp_fstat)(file); }
int sftp_seek64(sftp_file file, uint64_t new_offset) { return LIBSSH(sftp_seek64)(file, new_offset); }
int sftp_async_read_begin(sftp_file file, uint32_t len) { return LIBSSH(sftp_async_read_begin)(file, len); }
int sftp_async_read(sftp_file file, void *data, uint32_t len, uint32_t id)
{
    return LIBSSH(sftp_async_read)(file, data, len, id);
}
int sftp_close(sftp_file file) { return LIBSSH(sftp_close)(file); }
