#pragma once
// Called before any message is shown (nullptr: nothing): a window that stands for something
// the message replaces goes first.
void qorSetBeforeMessage(void (*antes)());
