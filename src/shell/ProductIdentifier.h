#pragma once
/// The product identifier of a model copy: its name without the template prefix "modelo"
/// (6 characters) and the copy suffix "(Clone)" (7 characters). The sheet's text keys, the
/// image target's name and the usage events are made from it; it sits with the shell, which
/// all of them build on.

#include <string>
#include <string_view>

namespace portiqa {

/// "modeloX1(Clone)" gives "X1"; a name of 13 characters or fewer gives "".
std::string productIdentifier(std::string_view modelObjectName);

} // namespace portiqa
