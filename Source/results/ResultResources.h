#pragma once

// Registers the pictures of the result views (the row's toggle, the status flags small and
// large) once per process; safe to call again.
void initResultResources();
