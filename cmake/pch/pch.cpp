// Empty: the shared precompiled headers are built with this file (see cmake/Orvanta.cmake).
