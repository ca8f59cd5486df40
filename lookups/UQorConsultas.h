#pragma once
// Registers the look-up screens of this folder with the look-up launcher (UQorConsulta.h).
void pRegistraConsultas();
