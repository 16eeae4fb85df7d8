// The resource number of the program's icon, shared by the resource script and the form.
#pragma once

#define ProgramIconResource 1
