#include "coloring/Brightness.h"

int Brightness::Of(Color32 color) {
    // volatile keeps every step a float of its own: a fused multiply-add or a wider register would
    // move the greys at the threshold to the other side.
    volatile float red = 0.299f * static_cast<float>(color.r);
    volatile float green = 0.587f * static_cast<float>(color.g);
    volatile float redGreen = red + green;
    volatile float blue = 0.114f * static_cast<float>(color.b);
    volatile float sum = redGreen + blue;
    return static_cast<int>(sum);
}
