/* The web build's stand-in for Debian's libstb: the implementations of the stb headers the renderer
   uses. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
