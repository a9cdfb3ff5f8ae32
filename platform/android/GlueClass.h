// Our Java glue class, the one every host app ships beside its activity
// (java/puzzle/game/quarvel/tilmoran/TilmoranEngine.java).
#pragma once

#include <jni.h>

inline constexpr const char* kGlueClass = "puzzle/game/quarvel/tilmoran/TilmoranEngine";

// Binds the glue class's native methods to the engine. False (logged) when the class or one of
// its methods is missing.
bool registerGlueNatives(JNIEnv* env, jclass glueClass);
