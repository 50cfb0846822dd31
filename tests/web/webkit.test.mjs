// The pages in WebKitGTK, Safari's engine: the worked examples and what differs between engines.
import { startWebKit } from "./engines.mjs";
import { engineTests } from "./other_engines.mjs";

engineTests(startWebKit);
