#pragma once
// The OpenGL entry points the client uses. Desktop builds take them from the system's GL library
// with a 3.3 core context; the code calls only what OpenGL ES 3.0 also has, so a phone or browser
// build swaps this include for <GLES3/gl3.h> and keeps the rest.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
