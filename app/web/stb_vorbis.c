// The Ogg Vorbis decoder's implementation, alone in its file (stb_image's is in another).
#include <stb_vorbis.h>
