// placeholder so the settings library has a source until the store lands
