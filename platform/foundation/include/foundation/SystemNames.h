#pragma once
// The names of the logged-in user and of the computer. They default to what
// the system reports and can be set, so that everything showing them (file
// names, slugs, logs) is reproducible in tests. Setting an empty name is
// allowed: it stands for a system that reports none.

#include <string>

namespace foundation {

// The short (login) name: $USER, else the password database, else "".
std::string userName();
// The long name: the first part of the password database's comment field,
// else the short name. While only the short name is set by hand, the long
// name follows it, so the two never describe different users.
std::string fullUserName();
// The computer name: the host name, else "".
std::string computerName();

void setUserName(std::string name);
void setFullUserName(std::string name);
void setComputerName(std::string name);
// Back to the system's names.
void resetSystemNames();

}  // namespace foundation
