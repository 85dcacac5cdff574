# The JDK: javac and java for the Java host classes, jni.h for the JNI host,
# and the JVM library for the tests that start a JVM inside a test program.
# Sets JNI_FOUND, JNI_INCLUDE_DIRS, JAVA_JVM_LIBRARY, Java_JAVAC_EXECUTABLE and
# Java_JAVA_EXECUTABLE.
find_package(Java COMPONENTS Development Runtime)
# Debian's JDK has no default-java link unless default-jdk is installed: use the one javac belongs to.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND Java_JAVAC_EXECUTABLE)
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} maze_javac)
  get_filename_component(JAVA_HOME ${maze_javac} DIRECTORY)
  get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM)
