#pragma once
// The registry screens of this folder, registered with the screen launcher.

// Registers countries, states, types, branches and cities under their object names.
void pRegistraTelasCadastro();
