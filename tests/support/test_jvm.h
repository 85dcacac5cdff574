// The real JVM inside a test program, started with the invocation API for the
// tests of the JNI host. Only programs built with the JDK's headers and its JVM
// library include this.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

// One JVM for the whole process: the invocation API cannot make a second, so
// the first call starts it on `class_path` and every later call returns it.
// Null when it did not start.
inline JavaVM* Test_Jvm(const std::string& class_path) {
  static JavaVM* vm = [&class_path] {
    std::string class_path_option = "-Djava.class.path=" + class_path;
    const char* options[] = {class_path_option.c_str(), "-Xrs", "-Djava.awt.headless=true", "-Xmx64m",
                             "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-Xshare:auto"};
    std::vector<JavaVMOption> jvm_options;
    for (const char* o : options) jvm_options.push_back(JavaVMOption{const_cast<char*>(o), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(jvm_options.size());
    args.options = jvm_options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return made;
  }();
  return vm;
}
