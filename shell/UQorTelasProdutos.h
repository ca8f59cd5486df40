#pragma once
// The product registry's screens (products/), registered with the screen launcher.

void pRegistraTelasProdutos();
