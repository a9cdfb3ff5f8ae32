// Our Java glue class, the one every host app ships beside its activity
// (java/puzzle/game/quarvel/tilmoran/TilmoranEngine.java).
#pragma once

#include <jni.h>

inline constexpr const char* kGlueClass = "puzzle/game/quarvel/tilmoran/TilmoranEngine";
// The host activity class whose static methods the game calls (the same path as the host
// layer's kHostClass, which this layer cannot include); JNI_OnLoad resolves both.
inline constexpr const char* kHostActivityClass = "puzzle/game/quarvel/tilmoran/Tilmoran";

// Binds the glue class's native methods to the engine. False (logged) when the class or one of
// its methods is missing.
bool registerGlueNatives(JNIEnv* env, jclass glueClass);
