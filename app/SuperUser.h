#pragma once
// The super-user account: the settings "超级用户帐号" and "超级用户密码" (a salted hash).
// With either of them unset there is no super-user login.
#include <QString>
#include <QStringList>

// True when the user code is the account (exactly) and the password gives the stored hash.
bool 超级用户登录相符(const QString& 用户, const QString& 口令);
void 设置超级用户(const QString& 帐号, const QString& 口令);

// The administrator's command `velmora --set-super-user <account>`: reads the password from
// standard input (one line; not echoed on a terminal) and stores the account and the hash.
// A host command line always holds "【】" and is never taken for it.
inline const QString 设置超级用户选项 = QStringLiteral("--set-super-user");
bool 是设置超级用户命令(const QStringList& args);
// Returns the process exit code: 0 when stored, 2 on a usage error or an empty password.
int 执行设置超级用户命令(const QStringList& args);
