// What a module's screen tells the program that hosts it, beyond the entry points' answers.
#pragma once

namespace pelvar {

// A property of the screen, true when the server refused the user or the password: the host may
// unload the module and ask again.
inline constexpr char kLogInRefused[] = "pelvarLogInRefused";

}  // namespace pelvar
