#pragma once
// Every libssh function the file server calls, as an X-macro list: each is
// looked up when libssh is opened, so a libssh that lacks one is refused at
// once instead of failing at its first call.

#define LIBSSH_FUNCTIONS(X)                                                                              \
    X(ssh_new)                                                                                           \
    X(ssh_free)                                                                                          \
    X(ssh_options_set)                                                                                   \
    X(ssh_set_log_callback)                                                                              \
    X(ssh_connect)                                                                                       \
    X(ssh_disconnect)                                                                                    \
    X(ssh_is_connected)                                                                                  \
    X(ssh_get_fd)                                                                                        \
    X(ssh_get_error)                                                                                     \
    X(ssh_get_issue_banner)                                                                              \
    X(ssh_get_kex_algo)                                                                                  \
    X(ssh_get_cipher_in)                                                                                 \
    X(ssh_get_cipher_out)                                                                                \
    X(ssh_get_hmac_in)                                                                                   \
    X(ssh_get_hmac_out)                                                                                  \
    X(ssh_string_free_char)                                                                              \
    X(ssh_get_server_publickey)                                                                          \
    X(ssh_get_publickey_hash)                                                                            \
    X(ssh_get_fingerprint_hash)                                                                          \
    X(ssh_clean_pubkey_hash)                                                                             \
    X(ssh_key_free)                                                                                      \
    X(ssh_session_is_known_server)                                                                       \
    X(ssh_session_update_known_hosts)                                                                    \
    X(ssh_userauth_none)                                                                                 \
    X(ssh_userauth_list)                                                                                 \
    X(ssh_userauth_password)                                                                             \
    X(sftp_new)                                                                                          \
    X(sftp_init)                                                                                         \
    X(sftp_free)                                                                                         \
    X(sftp_extensions_get_count)                                                                         \
    X(sftp_extensions_get_name)                                                                          \
    X(sftp_extensions_get_data)                                                                          \
    X(sftp_opendir)                                                                                      \
    X(sftp_readdir)                                                                                      \
    X(sftp_dir_eof)                                                                                      \
    X(sftp_closedir)                                                                                     \
    X(sftp_attributes_free)                                                                              \
    X(sftp_open)                                                                                         \
    X(sftp_fstat)                                                                                        \
    X(sftp_seek64)                                                                                       \
    X(sftp_async_read_begin)                                                                             \
    X(sftp_async_read)                                                                                   \
    X(sftp_close)
