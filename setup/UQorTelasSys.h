#pragma once
// The system-setup screens of this folder, registered with the screen launcher.

// Registers the screen registry, the screen groups, the system parameters and the
// system types under their object names.
void pRegistraTelasSys();
