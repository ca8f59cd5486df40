#pragma once
// Registers the configuration screens (per branch and system-wide) with the launcher.
void pRegistraTelasConfig();
