// Without widgets, it says.
