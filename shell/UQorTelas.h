#pragma once
// The screens of the program's modules, registered with the screen launcher under their
// object names. The modules know nothing of the launcher; the shell brings them together.

// Registers every screen the program has (again on a second call, changing nothing).
void pRegistraTelas();
