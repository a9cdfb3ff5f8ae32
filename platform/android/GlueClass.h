// Our Java glue class, the one every host app ships beside its activity (written from
// java/GlueClass.java.in with the build's package and class name, cmake/HostClasses.cmake).
#pragma once

#include <jni.h>

inline constexpr const char* kGlueClass = TILMORAN_GLUE_CLASS;
// The host activity class whose static methods the game calls, the host layer's kHostClass
// (which this layer cannot include); JNI_OnLoad resolves both.
inline constexpr const char* kHostActivityClass = TILMORAN_HOST_CLASS;

// Binds the glue class's native methods to the engine. False (logged) when the class or one of
// its methods is missing.
bool registerGlueNatives(JNIEnv* env, jclass glueClass);
// The same for the methods of the host's drawing surface (SurfaceNatives.cpp).
bool registerSurfaceNatives(JNIEnv* env, jclass glueClass);
