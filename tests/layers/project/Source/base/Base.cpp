// The library without widgets.
