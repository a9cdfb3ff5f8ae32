// The drawing side of an Android host: the game draws through OpenGL ES 2.0 into whatever
// context the host has made current on the engine's thread (a GLSurfaceView's rendering
// thread), and is told when a new context is current and when the surface changes size.
// Everything here runs under the glue's lock; AndroidEngine checks the threads.
#pragma once

#include <thread>

namespace AndroidSurface {

// Gives the director a view of the frame size and the OpenGL ES renderer. Until a context
// is announced, frames run the game without drawing (one log line says so).
void install(int widthPixels, int heightPixels);

// A new context is current on `thread`, which is not the engine's thread yet (the host's
// first surface, made before the start, or a new activity's before its own start). The start
// from that thread takes it.
void rememberContext(std::thread::id thread);
// The engine's thread is now the calling one (a start): the context remembered for it is
// taken; when the thread changed and none was remembered, the old thread's context is out of
// reach and nothing is drawn until the next surface created.
void onEngineThread(bool threadChanged);

// A new context is current on the engine's thread: every texture and glyph page is made
// again from its source, and the next frame is drawn whatever it shows.
void contextCreated();
// The surface's size in pixels: the viewport, the projection and the view's frame size. The
// next frame is drawn even at the same size: a surface made anew holds no picture.
void changed(int widthPixels, int heightPixels);

} // namespace AndroidSurface
