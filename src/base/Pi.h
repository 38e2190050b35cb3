#pragma once
// Pi, for the angles of the design and quilting formats.

// Half a turn in radians.
constexpr double Pi = 3.14159265358979323846;

// The value the plotter and quilting readers turn their angles with, a little below
// pi. Their arcs and turned copies depend on it to the last point, so it stays as it
// is rather than becoming Pi.
constexpr double ShortPi = 3.1415925;
