// The widgets library.
