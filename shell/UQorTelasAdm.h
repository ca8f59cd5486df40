#pragma once
// The administration screens, registered with the screen launcher by object name.

void pRegistraTelasAdministracao();
